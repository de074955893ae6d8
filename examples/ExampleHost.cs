// A small .NET host of VEXLOUtils through its C interface (P/Invoke): handles are IntPtr,
// size_t is UIntPtr, texts go in as bytes and a count and come out with the two-call idiom.
//   mcs ExampleHost.cs && mono ExampleHost.exe   (with the runtime package libvexloutils1 alone)
using System;
using System.Runtime.InteropServices;
using System.Text;

static class VexloC
{
    // The library's SONAME, which the runtime package installs and which Mono and .NET both
    // hand to the loader as it is (the unversioned libVEXLOUtils.so comes with the -dev
    // package only). The Qt 6 flavour is libVEXLOUtilsQt6.so.1; on Windows the DLL from
    // MinGW is libVEXLOUtils.dll, which needs the name "libVEXLOUtils" here.
    const string Library = "libVEXLOUtils.so.1";
    const CallingConvention Cdecl = CallingConvention.Cdecl;

    [DllImport(Library, CallingConvention = Cdecl)] public static extern IntPtr vexlo_version_string();
    [DllImport(Library, CallingConvention = Cdecl)] public static extern IntPtr vexlo_last_error();
    [DllImport(Library, CallingConvention = Cdecl)]
    public static extern int vexlo_line_feature_create_with_values(double length, byte[] name, UIntPtr nameSize,
                                                                   int type, out IntPtr line);
    [DllImport(Library, CallingConvention = Cdecl)] public static extern int vexlo_line_feature_destroy(IntPtr line);
    [DllImport(Library, CallingConvention = Cdecl)] public static extern int vexlo_line_feature_set_fid(IntPtr line, int fid);
    [DllImport(Library, CallingConvention = Cdecl)] public static extern int vexlo_line_feature_fid(IntPtr line, out int fid);
    [DllImport(Library, CallingConvention = Cdecl)]
    public static extern int vexlo_line_feature_name(IntPtr line, byte[] buffer, UIntPtr capacity, out UIntPtr size);
    [DllImport(Library, CallingConvention = Cdecl)]
    public static extern int vexlo_line_feature_set_processing_direction(IntPtr line, double[] values, UIntPtr count);
    [DllImport(Library, CallingConvention = Cdecl)]
    public static extern int vexlo_line_feature_processing_direction(IntPtr line, [Out] double[] values,
                                                                     UIntPtr capacity, out UIntPtr count);

    // Every call returns a status: 0 for success, a negative code with the thread's last error.
    public static void Check(int status)
    {
        if (status != 0)
            throw new InvalidOperationException(Marshal.PtrToStringAnsi(vexlo_last_error()));
    }

    public static string Name(IntPtr line)
    {
        UIntPtr size;
        Check(vexlo_line_feature_name(line, null, UIntPtr.Zero, out size));
        byte[] buffer = new byte[(int)size.ToUInt64()];
        Check(vexlo_line_feature_name(line, buffer, (UIntPtr)(uint)buffer.Length, out size));
        return Encoding.UTF8.GetString(buffer);
    }
}

static class ExampleHost
{
    static int Main()
    {
        Console.WriteLine("VEXLOUtils " + Marshal.PtrToStringAnsi(VexloC.vexlo_version_string()) + " from .NET");
        byte[] name = Encoding.UTF8.GetBytes("Trim line 1");
        IntPtr line;
        VexloC.Check(VexloC.vexlo_line_feature_create_with_values(420.5, name, (UIntPtr)(uint)name.Length, 7, out line));
        try {
            VexloC.Check(VexloC.vexlo_line_feature_set_fid(line, 17));
            double[] direction = { 0.0, 1.0, 0.5 };
            VexloC.Check(VexloC.vexlo_line_feature_set_processing_direction(line, direction, (UIntPtr)(uint)direction.Length));

            int fid;
            VexloC.Check(VexloC.vexlo_line_feature_fid(line, out fid));
            double[] read = new double[8];
            UIntPtr count;
            VexloC.Check(VexloC.vexlo_line_feature_processing_direction(line, read, (UIntPtr)(uint)read.Length, out count));
            Console.WriteLine("line feature \"" + VexloC.Name(line) + "\", fid " + fid + ", "
                              + count.ToUInt64() + " direction values");

            // A failing call: a status and the last error's text, never an exception from inside.
            try {
                VexloC.Check(VexloC.vexlo_line_feature_fid(IntPtr.Zero, out fid));
            } catch (InvalidOperationException e) {
                Console.WriteLine("a null handle: " + e.Message);
            }
        } finally {
            VexloC.vexlo_line_feature_destroy(line);
        }
        return 0;
    }
}
